#pragma once

#include "catalogue/Catalogue.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TabbedNotebook;
struct CatalogueEditorTexts;

// Catalogue editor. A top-level window of its own: shown without being modal while the
// main window is disabled. Adds and deletes categories (TabbedNotebook1) and
// file types (TabbedNotebook2) of the main window's catalogue; only one of
// the two notebooks is shown at a time.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // The last file type deleted, or the selected extension when a deleted
    // category held it. Kept from one edit to the next for the whole run.
    QString RemovedExtension;

    TabbedNotebook* TabbedNotebook1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;

    TabbedNotebook* TabbedNotebook2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;

    // Captions of one language, label places included.
    void ApplyTexts(const CatalogueEditorTexts& texts);

    void Button1Click(); // add category
    void Button5Click(); // delete category
    void Button2Click(); // add file type
    void Button7Click(); // delete file type
    void ComboBox4Change();
    void Button3Click(); // cancel (Button3, Button6)
    void Button4Click(); // cancel (Button4, Button8)

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeLabels(int label3Left, int label2Left, int label6Left);
    const CatalogueEditorTexts& texts() const;
    // Takes the edited lines into the catalogue unless the next start would
    // refuse them, then rebuilds the menus and writes the file.
    void commit(const Catalogue::EditResult& edit);
};

extern TForm5* Form5;
