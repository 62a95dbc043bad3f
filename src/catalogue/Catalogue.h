#pragma once

#include "common/LineList.h"

#include <QString>

// endungen.ini: a line whose first character is '.' is a file type, any other
// line (an empty one included) the name of a category. The file types below a
// category line belong to it.
namespace Catalogue {

inline bool IsFileTypeLine(const QString& line) { return line.startsWith(u'.'); }

// Usable when it has at least two lines and begins with a category.
inline bool IsUsable(const LineList& lines)
{
    return lines.size() >= 2 && !IsFileTypeLine(lines.line(0));
}

} // namespace Catalogue
