#pragma once

#include <QWidget>

// HTML style dialog. A top-level window of its own: shown without being modal while the
// main window is disabled.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;
};

extern TForm3* Form3;
