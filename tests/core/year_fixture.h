#pragma once
// A program folder with the folders of school year 2014 and a logged-in user, for tests of forms
// and rules that work on the year's tables.
#include "common/fixture.h"
#include "core/context.h"
#include "core/startup.h"

namespace kt {

class YearFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        kc::resetContext();
        kc::ctx().ak_yil = 2014;
        kc::ctx().mf_adsoy = QStringLiteral("Yönetici");
        ASSERT_TRUE(kc::makeProgramFolders().ok());
        ASSERT_TRUE(kc::makeYearFolders(2014).ok());
    }
};

}  // namespace kt
