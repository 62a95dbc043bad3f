#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
struct ChooserCaptions;

// Save-format chooser: which of the three views to save. A borderless
// top-level window of its own, shown without being modal while the main
// window is disabled; hidden, never destroyed, so its boxes keep their state
// from one use to the next.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // text file
    QCheckBox* CheckBox2 = nullptr; // workbook
    QCheckBox* CheckBox3 = nullptr; // web page
    QPushButton* Button1 = nullptr; // save
    QPushButton* Button2 = nullptr; // cancel

    // Sets the captions of a language and fits the controls to them.
    void SetCaptions(const ChooserCaptions& captions);

    // "Speichern": saves the chosen formats, then closes the chooser; when a
    // file could not be written the chooser stays.
    void Button1Click();
    // "Abbrechen": closes the chooser without saving.
    void Button2Click();

private:
    // Enables the main window, hides the chooser and gives the main window the focus.
    void closeChooser();
};

extern TForm2* Form2;
