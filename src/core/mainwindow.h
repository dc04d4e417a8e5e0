#pragma once
// The program's main window: maximised, with the program's icon, and not closable while the
// program runs. Every form opens modally above it.
#include <QMainWindow>

namespace kc {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Close requests are refused until the program ends.
    void setClosable(bool closable) { closable_ = closable; }
    bool closable() const { return closable_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closable_ = false;
};

// The main window while one exists (nullptr in tests and before start-up made it).
MainWindow* mainWindow();

// Sets the main window's caption (and remembers it in ekran_baslik).
void setMainCaption(const QString& caption);

// The window icon: ozl/flgturk.ico of the program folder, else the shipped picture; an empty icon
// when neither is there.
QIcon programIcon();

}  // namespace kc
