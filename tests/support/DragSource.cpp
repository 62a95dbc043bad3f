// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file manager's drag, for the test under a real X server: a small window
// that, pressed with the mouse, drags the files or addresses named on its
// command line (a name with "://" is an address) and prints the action the
// target accepted: "drag result 0" when the drop was refused.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    QList<QUrl> urls;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(urls);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::LinkAction);
        std::printf("drag result %d\n", int(action));
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    DragSource source;
    for (int i = 1; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        source.urls << (name.contains(QLatin1String("://")) ? QUrl(name) : QUrl::fromLocalFile(name));
    }
    source.setWindowTitle(QStringLiteral("quarnel-drag-source"));
    source.resize(120, 120);
    source.move(0, 0);
    source.show();
    return app.exec();
}
