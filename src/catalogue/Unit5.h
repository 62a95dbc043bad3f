#pragma once

#include <QWidget>

// Catalogue editor. A top-level window of its own: shown without being modal while the
// main window is disabled.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;
};

extern TForm5* Form5;
