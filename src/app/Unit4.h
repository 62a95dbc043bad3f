#pragma once

#include <QWidget>

// About window. A top-level window of its own: shown without being modal while the
// main window is disabled.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;
};

extern TForm4* Form4;
