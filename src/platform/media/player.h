#pragma once
// Sound playback: one player for the whole program, driven by a path (play) and stop. Tests
// install a FakePlayer that only records what it was asked.
#include <QString>
#include <QList>
#include <QStringList>

namespace kp {

class Player {
public:
    virtual ~Player() = default;
    // Starts playing `path` at once (a running sound is replaced). A file the system cannot play
    // is reported through the dialog interface and plays nothing.
    virtual void play(const QString& path) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

// The player in force: Qt Multimedia until a test installs another.
Player& player();
// Installs `p` (nullptr restores the Qt Multimedia player). The caller keeps ownership.
void setPlayer(Player* p);

// The message shown when the system cannot play a sound file.
QString cannotPlayMessage(const QString& path);

class FakePlayer final : public Player {
public:
    void play(const QString& path) override {
        played.append(path);
        current = path;
    }
    void stop() override {
        ++stops;
        current.clear();
    }
    bool playing() const override { return !current.isEmpty(); }

    QStringList played;  // every path given to play(), in order
    QString current;     // the sound now playing ("" when stopped)
    int stops = 0;
};

}  // namespace kp

namespace kp {

// One note of a synthesised melody: frequency in Hz (0 = rest) and length in milliseconds.
struct Tone {
    double hz;
    int ms;
};
// Writes the notes as a 16-bit mono 22050 Hz .wav file (sine tones with short fades).
bool writeToneWav(const QString& path, const QList<Tone>& notes);

}  // namespace kp
