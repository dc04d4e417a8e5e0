#pragma once
// Video on a form: the media-player element a form places, and openPlayer, which plays a file in
// it. Tests install a FakeVideoPlayer that only records what it was asked.
#include <QString>
#include <QStringList>

class QWidget;

namespace kp {

class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    // A new, empty video element, a child of `parent`.
    virtual QWidget* element(QWidget* parent) = 0;
    // Plays `path` in `element` (made by element()), over and over, without sound.
    virtual void openPlayer(QWidget* element, const QString& path) = 0;
};

// The video player in force: Qt Multimedia until a test installs another.
VideoPlayer& videoPlayer();
// Installs `p` (nullptr restores the Qt Multimedia player). The caller keeps ownership.
void setVideoPlayer(VideoPlayer* p);

class FakeVideoPlayer final : public VideoPlayer {
public:
    QWidget* element(QWidget* parent) override;
    void openPlayer(QWidget*, const QString& path) override { opened.append(path); }

    QStringList opened;  // every path given to openPlayer(), in order
};

}  // namespace kp
