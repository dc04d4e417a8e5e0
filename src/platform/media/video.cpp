#include "platform/media/video.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <QWindow>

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
    // Like Qt's video widget: the picture is a window of its own, held in a container that fills
    // the element, so whatever a form lays over the video meets the same native stacking.
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("video"));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::black);
    w->setPalette(p);
    auto* picture = new QWindow;
    QWidget* container = QWidget::createWindowContainer(picture, w, Qt::WindowTransparentForInput);
    container->setObjectName(QStringLiteral("video_pencere"));
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(container);
    return w;
}

VideoPlayer& videoPlayer() {
    if (installed) return *installed;
    static QtVideoPlayer qt;
    return qt;
}

void setVideoPlayer(VideoPlayer* p) { installed = p; }

}  // namespace kp
