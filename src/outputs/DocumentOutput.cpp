// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list document: the three views in NAME.mpl, .mpl2 and .mpl3, replaced
// together, to be opened and extended again.
#include "OutputFormat.h"

#include "documents/ListDocument.h"

namespace {

// Offers the list document as an output format and leaves the file work to ListDocument. It asks
// for all the views as its source, and write() passes them on together with the caller's document
// lock.
class DocumentOutput final : public OutputFormat {
public:
    const char* name() const override { return "save"; }
    QString suffix() const override { return QStringLiteral("mpl"); }
    const char* valueName() const override { return "BASE"; }
    const char* help() const override { return "a list document: BASE.mpl, BASE.mpl2, BASE.mpl3"; }
    const char* manual() const override
    {
        return "A list document:\n"
               ".IR BASE .mpl,\n"
               ".IR BASE .mpl2\n"
               "and\n"
               ".IR BASE .mpl3,\n"
               "replaced together or not at all.";
    }
    bool renamedIntoPlace() const override { return true; }
    unsigned sources() const override { return AllViews; }
    // The name goes through basePathOf() here and in write() alike, so the files listed and the
    // files written come from the same base.
    QStringList outputFiles(const QString& name) const override
    {
        return ListDocument::filesOf(ListDocument::basePathOf(name));
    }
    void write(const QString& name, const OutputSources& sources) const override
    {
        ListDocument::writeListDocument(ListDocument::basePathOf(name), sources.views, sources.documentLock);
    }
};

} // namespace

// The format is built on the first call and shared by all later ones. It has no data members and
// only const methods, and the reference stays valid until the program ends.
const OutputFormat& documentOutput()
{
    static const DocumentOutput format;
    return format;
}
