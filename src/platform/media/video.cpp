#include "platform/media/video.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace kp {

namespace {

class QtVideoPlayer final : public VideoPlayer {
public:
    QWidget* element(QWidget* parent) override {
        auto* w = new QVideoWidget(parent);
        w->setAspectRatioMode(Qt::KeepAspectRatio);
        w->setStyleSheet(QStringLiteral("background: black;"));
        return w;
    }
    void openPlayer(QWidget* element, const QString& path) override {
        auto* out = qobject_cast<QVideoWidget*>(element);
        if (!out) return;
        // The element owns its player: it stops and goes with the form.
        auto* player = out->findChild<QMediaPlayer*>();
        if (!player) {
            player = new QMediaPlayer(out);
            player->setVideoOutput(out);
            player->setLoops(QMediaPlayer::Infinite);
        }
        player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        player->play();
    }
};

VideoPlayer* installed = nullptr;

}  // namespace

QWidget* FakeVideoPlayer::element(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("video"));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::black);
    w->setPalette(p);
    return w;
}

VideoPlayer& videoPlayer() {
    if (installed) return *installed;
    static QtVideoPlayer qt;
    return qt;
}

void setVideoPlayer(VideoPlayer* p) { installed = p; }

}  // namespace kp
