// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageTemplate.h"

#include "common/BuildInfo.h"

const QStringList& pageHeadLines()
{
    static const QStringList lines = {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>VE 3-Zadoz</title> "),
        QStringLiteral("<meta name=\"generator\" content=\"Quarnel %1 von Tamsel\">").arg(BuildInfo::kVersion),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("<!--"),
        QStringLiteral("  td"),
        QStringLiteral("  {"),
        QStringLiteral("    color : black;"),
        QStringLiteral("    font-size: 12pt;"),
        QStringLiteral("    font-family: arial;"),
        QStringLiteral("    vertical-align:top;"),
        QStringLiteral("    padding-bottom:4pt;"),
        QStringLiteral("    padding-left:8pt;"),
        QStringLiteral("    padding-right:8pt;"),
        QStringLiteral("  }"),
        QStringLiteral("//-->"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"#ffffff\" alink=\"#000000\" link=\"#000000\" vlink=\"#000000\">"),
        QStringLiteral("<table border=\"1\" align=\"center\" bgcolor=\"#ffffff\" cellspacing=\"0\">"),
    };
    return lines;
}

const QStringList& pageClosingLines()
{
    // Closes what the head leaves open, innermost first: the table and body of its last two lines,
    // then html.
    static const QStringList lines = {QStringLiteral("</table>"), QStringLiteral("</body>"), QStringLiteral("</html>")};
    return lines;
}

void addPageHead(LineList& html)
{
    // The page has to be without lines at this point, or the head lands below them and the fixed
    // line numbers no longer fit.
    for (const QString& line : pageHeadLines())
        html.append(line);
}
