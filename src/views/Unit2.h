#pragma once

#include <QWidget>

// Save-format chooser. A top-level window of its own: shown without being modal while the
// main window is disabled.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;
};

extern TForm2* Form2;
