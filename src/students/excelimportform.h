#pragma once
// The student import form excel2: the column map beside the field catalogue, the instructions,
// the preview of the sheet read, and the import and delete-all buttons.
#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace kc::students {

class CursorListModel;
class TickListView;

class ExcelImportForm : public QDialog {
    Q_OBJECT
public:
    explicit ExcelImportForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    void readSheet();    // "Excel dosyasından al ve bilgileri kontrol et"
    void runImport();    // "Yukarıdaki Bilgiler doğru ise ..."
    void deleteAll();    // "Mevcut Öğrenci bilgilerinin tamamını sil !"

private:
    void bindPreview();

    bool opened_ = false;
    TickListView *map_ = nullptr, *fields_ = nullptr, *preview_ = nullptr;
    CursorListModel *mapModel_ = nullptr, *fieldModel_ = nullptr, *previewModel_ = nullptr;
    QToolButton *assign_ = nullptr, *clear_ = nullptr, *close_ = nullptr;
    QPushButton *read_ = nullptr, *import_ = nullptr, *delete_ = nullptr;
    QLabel* skipped_ = nullptr;
};

// Menu form "excel2" (code 010600).
void excel2(QWidget* parent);

}  // namespace kc::students
