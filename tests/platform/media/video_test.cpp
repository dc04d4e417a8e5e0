// The video element of the platform and its stand-in for tests. (Playing needs the GStreamer
// plugins of the installation, gstreamer1.0-plugins-base and -good, which the test machines lack.)
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/media/video.h"

TEST(VideoElement, ElementsBelongToTheirFormAndTheFakeRecords) {
    QWidget form;
    QWidget* element = kp::videoPlayer().element(&form);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->parentWidget(), &form);
    EXPECT_STREQ(element->metaObject()->className(), "QVideoWidget");

    kp::FakeVideoPlayer fake;
    kp::setVideoPlayer(&fake);
    QWidget* shown = kp::videoPlayer().element(&form);
    EXPECT_EQ(shown->parentWidget(), &form);
    kp::videoPlayer().openPlayer(shown, "video/tanitim.mpg");
    EXPECT_EQ(fake.opened, QStringList{"video/tanitim.mpg"});
    kp::setVideoPlayer(nullptr);
    EXPECT_STREQ(kp::videoPlayer().element(&form)->metaObject()->className(), "QVideoWidget");
}
