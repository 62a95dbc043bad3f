#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The close confirmation: save the list first, close without saving, or go
// back. A top-level window of its own, shown without being modal while the
// main window is disabled.
class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    QLabel* Image1 = nullptr; // the question in German
    QLabel* Image2 = nullptr; // the question in English
    QPushButton* Button1 = nullptr; // "Ja"
    QPushButton* Button2 = nullptr; // "Nein"
    QPushButton* Button3 = nullptr; // "Abbrechen"

    // Shows the question in the language of the main window.
    void showGerman(bool german);

    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern TForm6* Form6;
