#pragma once

#include <QWidget>

// Close confirmation. A top-level window of its own: shown without being modal while the
// main window is disabled.
class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;
};

extern TForm6* Form6;
