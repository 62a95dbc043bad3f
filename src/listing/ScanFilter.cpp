#include "listing/ScanFilter.h"

#include "common/FileNames.h"

#include <cstring>
#include <fnmatch.h>

void ScanFilter::setExtensions(const QStringList& extensions)
{
    extensions_.clear();
    for (const QString& e : extensions)
        extensions_.push_back(encodeFileName(e.toLower()).toStdString());
}

void ScanFilter::setExcludes(const QStringList& globs)
{
    excludes_.clear();
    for (const QString& g : globs)
        excludes_.push_back(encodeFileName(g).toStdString());
}

bool ScanFilter::excluded(const char* name) const
{
    for (const std::string& glob : excludes_)
        if (::fnmatch(glob.c_str(), name, FNM_PERIOD) == 0)
            return true;
    return false;
}

bool ScanFilter::takesFile(const char* name, std::size_t length) const
{
    if (!extensions_.empty()) {
        bool any = false;
        for (const std::string& e : extensions_) {
            if (length < e.size())
                continue;
            const char* tail = name + length - e.size();
            bool same = true;
            for (std::size_t i = 0; i < e.size() && same; ++i) {
                char c = tail[i];
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
                same = c == e[i];
            }
            if (same) {
                any = true;
                break;
            }
        }
        if (!any)
            return false;
    }
    return !excluded(name);
}

bool ScanFilter::entersFolder(const char* name) const
{
    return !excluded(name);
}
