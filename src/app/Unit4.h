#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

// The About window: who made the program, where to write, where to find it.
// Shown without being modal while the main window is disabled.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;  // "Von Tamsel"
    QLabel* Label3 = nullptr;  // "Version 1.4"
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label8 = nullptr;  // e-mail address
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label2 = nullptr;  // home page
    QLabel* Label6 = nullptr;  // club page
    QLabel* Label4 = nullptr;  // freeware notice
    QLabel* Label5 = nullptr;  // no changes, no warranty
    QPushButton* BitBtn1 = nullptr;

    void BitBtn1Click();
    void Label2Click();
    void Label6Click();
    void Label8Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TForm4* Form4;
