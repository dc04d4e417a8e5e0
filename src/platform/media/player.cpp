/*
 * Plays sound files through one lazily made Qt Multimedia player and, separately, synthesises
 * notes into .wav files. In the player, path_ links the calls to the error handler: play() sets
 * it, stop() and a reported error empty it, and errors that come while it is empty are ignored.
 * player() hands out the installed replacement if there is one and builds the Qt player only when
 * it is first needed.
 */
#include "platform/media/player.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSaveFile>
#include <cmath>
#include <QUrl>
#include <memory>

#include "platform/dialogs.h"

namespace kp {

namespace {

class QtPlayer final : public Player {
public:
    QtPlayer() {
        player_.setAudioOutput(&out_);
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, [this](QMediaPlayer::Error e, const QString&) {
            if (e == QMediaPlayer::NoError || path_.isEmpty()) return;
            // Copied and cleared before the message is shown, so further errors from the same file
            // do not show it again.
            const QString failed = path_;
            path_.clear();
            // Shown without waiting: the bell PC runs unattended and its timers must go on.
            dialogs().wait(cannotPlayMessage(failed), 9, true);
        });
    }
    void play(const QString& path) override {
        // A file that is not there plays nothing and says nothing (callers check when they must).
        path_ = QFileInfo::exists(path) ? path : QString();
        if (path_.isEmpty()) {
            player_.stop();
            return;
        }
        // Stopping puts the position back to the start, so the same file played again begins from
        // its beginning.
        player_.stop();
        player_.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        player_.play();
    }
    void stop() override {
        path_.clear();
        player_.stop();
        player_.setSource(QUrl());
    }
    bool playing() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }

private:
    QMediaPlayer player_;
    QAudioOutput out_;
    QString path_;
};

// Not owned: whoever installs a player must call setPlayer(nullptr) before destroying it.
Player* installed = nullptr;

}  // namespace

Player& player() {
    if (installed) return *installed;
    static std::unique_ptr<QtPlayer> qt;
    if (!qt) qt = std::make_unique<QtPlayer>();
    return *qt;
}

void setPlayer(Player* p) { installed = p; }

QString cannotPlayMessage(const QString& path) {
    return QString::fromUtf8("Bu ses dosyası bu bilgisayarda çalınamıyor: %1").arg(QFileInfo(path).fileName());
}

}  // namespace kp

namespace kp {

bool writeToneWav(const QString& path, const QList<Tone>& notes) {
    constexpr int rate = 22050;
    QByteArray pcm;
    for (const Tone& t : notes) {
        const int n = rate * t.ms / 1000;
        // The fade is 220 samples, about 10 ms, but at most a quarter of the note. A 200 ms note
        // has 4410 samples and fades over 220; a 20 ms note has 441 and fades over 110. Both ends
        // fall to about zero, so neighbouring notes join without a click.
        const int fade = qMin(n / 4, rate / 100);
        for (int i = 0; i < n; ++i) {
            double a = t.hz > 0 ? std::sin(2 * M_PI * t.hz * i / rate) : 0.0;
            if (i < fade) a *= double(i) / fade;
            if (n - i < fade) a *= double(n - i) / fade;
            const qint16 s = qint16(a * 12000);
            pcm.append(char(s & 0xff));
            pcm.append(char((s >> 8) & 0xff));
        }
    }
    auto le32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [](QByteArray& b, quint16 v) {
        b.append(char(v & 0xff));
        b.append(char(v >> 8));
    };
    QByteArray wav("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    le32(wav, quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    le32(wav, 16);
    le16(wav, 1);
    le16(wav, 1);
    le32(wav, rate);
    le32(wav, rate * 2);
    le16(wav, 2);
    le16(wav, 16);
    wav.append("data");
    le32(wav, quint32(pcm.size()));
    wav.append(pcm);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(wav);
    // commit() also fails when the write before it failed, and the target file is replaced only on
    // success.
    return f.commit();
}

}  // namespace kp
