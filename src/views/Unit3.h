#pragma once

#include "common/LineList.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The style dialog: font colour, size and face of the entries, table lines
// and background colours of the web page. It works on a copy of the HTML view
// and rewrites single lines of its head.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* ColorBox3 = nullptr; // font colour
    QLabel* Label5 = nullptr;
    QComboBox* ComboBox2 = nullptr; // font size
    QLabel* Label7 = nullptr;
    QComboBox* ComboBox4 = nullptr; // font face
    QCheckBox* CheckBox4 = nullptr; // table without lines
    QCheckBox* CheckBox1 = nullptr; // store as default
    QCheckBox* CheckBox5 = nullptr; // page background
    QComboBox* ColorBox7 = nullptr;
    QCheckBox* CheckBox3 = nullptr; // table background
    QComboBox* ColorBox6 = nullptr;
    QPushButton* Button1 = nullptr; // apply
    QPushButton* Button2 = nullptr; // preview
    QPushButton* Button3 = nullptr; // cancel
    QFrame* Panel1 = nullptr;       // the "Andere" size entry
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button4 = nullptr; // OK
    QPushButton* Button5 = nullptr; // cancel the size entry

    LineList Memo1; // the page copy

    // Style state, kept between uses of the dialog.
    QString FontColorName;
    QString LinkAttributes;
    QString BodyColorName;
    QString TableColorName;

    // Opens the dialog on a copy of the HTML view ("Quelltext bearbeiten").
    void Open();
    // Restyles the HTML view from the stored default style (options lines 0..8).
    // Returns false, leaving the view as it was, when a line holds no number.
    bool ApplyStoredStyle();

    void ColorBox3Change();
    void ComboBox2Change();
    void Edit1KeyUp();
    void Button4Click();
    void Button5Click();
    void ComboBox4Change();
    void CheckBox4Click();
    void ColorBox6Change();
    void CheckBox3Click();
    void CheckBox5Click();
    void ColorBox7Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeTableLine();
    void writeBodyLine();
    void closePanel();
    void leave();
    // Sets the controls from options lines 0..8; throws on a line that holds no number.
    void setControlsFromStoredStyle(bool runHandlers);
};

extern TForm3* Form3;
