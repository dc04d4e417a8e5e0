#pragma once
// A program folder with the school year 2014 and the data folder, for the exam tests.
#include <QDir>

#include "common/fixture.h"
#include "core/context.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kt {

class ExamFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        kc::resetContext();
        kp::vars().clear();
        kc::ctx().ak_yil = 2014;
        ASSERT_TRUE(QDir().mkpath(path("varlodata")));
        ASSERT_TRUE(QDir().mkpath(path("2014")));
    }
    void TearDown() override {
        kp::ws().closeAll();
        kp::vars().clear();
        ProgramFolderTest::TearDown();
    }
    void setType(int type, int level) {
        kc::ctx().ak_sinav = type;
        kc::ctx().ak_sinif = level;
    }
};

}  // namespace kt
