// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/FolderContent.h"
#include "listing/Lister.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class FolderContentModel;
class FolderTreeModel;
class QCheckBox;
class QLineEdit;
class QUrl;
class QMenu;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTableView;
class QTimer;
class QTreeView;
class QWidget;
class WindowContext;
struct MainWindowTexts;

// The two pages of the left notebook as far as listing goes: the folder tree
// with "Auch Unterordner durchsuchen" and "Eintragen", and the chosen
// folder's files with their own "Eintragen". Each run appends what it finds
// to the running list.
class ListingCommands : public QObject {
    Q_OBJECT
public:
    ListingCommands(WindowContext& context, QProgressBar& progressBar, QWidget* folderPage, QWidget* contentPage);
    ~ListingCommands() override;

    QLineEdit* folderPathEdit = nullptr; // above the tree: a folder typed or pasted
    QTreeView* folderTree = nullptr;
    FolderTreeModel* folderModel = nullptr;
    QCheckBox* includeSubfoldersBox = nullptr;
    QPushButton* listFolderButton = nullptr;
    QTableView* contentView = nullptr;
    FolderContentModel* contentModel = nullptr;
    QPushButton* listSelectedButton = nullptr;

    // Appends files to the running list; holds the holders of a run.
    Lister lister;

    // "Eintragen" on the folder page: the chosen folder, with its subfolders
    // when the box is checked. The scan runs in a thread of its own and the
    // entries are rendered a piece at a time, so the window answers
    // throughout; while it runs the button says "Abbrechen" and stops it.
    // Returns as the run begins; runFinished() says when it has ended.
    void listFolder();
    // "Eintragen" on the content page: the selected files.
    void listSelectedFiles();
    // "Eintragen" of the folder notebook's page in front, where it can be pressed.
    void listFromShownPage();
    bool isRunning() const;
    // Stops a running listing (also Esc): the list, its numbering and every
    // view stay as they were before it. Closing the window stops it quietly.
    void stopRun(bool forClosing = false);
    // Enter released in the folder tree lists the folder.
    void folderTreeKeyReleased(int key);
    // One progress step of a scan: +10, starting again from 0 past 100.
    void stepProgress();

    // The folder chosen in the folder tree; empty when none is.
    QString selectedFolder() const;
    // Chooses a folder in the tree (and so in the content page).
    void selectFolder(const QString& path);
    // Enter in the path field: the folder typed ("~" is the home folder) is
    // chosen in the tree; one that is not there is told, and nothing changes.
    void goToTypedFolder();
    // What a drop of these addresses does: a folder is chosen, files of one
    // folder are selected on the content page. Anything else (no local
    // file, several folders, files of different folders) is refused.
    static bool isDroppable(const QList<QUrl>& urls);
    bool takeDrop(const QList<QUrl>& urls);
    // The path field's completion, made when the field first takes the focus:
    // reading folder names costs the start nothing.
    void prepareFolderCompletion();
    // The tree's column as wide as its longest name shown, at least as the tree.
    void fitFolderColumn();
    const std::vector<FolderItem>& contentItems() const;
    std::vector<FolderItem> selectedContentItems() const;
    void clearContentSelection();

    // The right-click menu of the tree and the content page.
    void setContextMenu(QMenu* menu);
    // Places the controls for a notebook of this size.
    void placeControls(int notebookWidth, int notebookHeight);
    void applyTexts(const MainWindowTexts& texts);

Q_SIGNALS:
    // The views show what a listing found (or, stopped, what they held before).
    void listShown();
    // A listing ended, whatever its outcome, and its messages were shown.
    void runFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using RunKind = ListingRun::Kind;
    struct TreeScanJob;
    struct Run;
    class BarProgress;

    void startRun(RunKind kind, QPushButton* button);
    void showScanProgress();
    void showFoundCount(int count);
    void scanFinished(TreeScanJob* finished);
    void abandonScan(Run& r);
    void renderSlice();
    void finishRun();
    void showEndMoment(std::function<void()> then);
    // The found-nothing message where it belongs in the run's end; after the
    // end also the elapsed time, and the run is finished.
    void showRunMessages(bool afterEnd);
    void endRun();

    WindowContext& context_;
    QProgressBar& progressBar_;
    QMenu* contextMenu_ = nullptr;
    bool enterPressedInTree_ = false;
    QShortcut* stopShortcut_ = nullptr;
    QTimer* fitColumnTimer_ = nullptr;
    std::unique_ptr<Run> run_;
    std::unique_ptr<Run> ended_; // the run whose messages are being shown
};
