// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCollator>
#include <QString>

// Names in the order people read them in the user's locale, letter case
// ignored under every locale. Qt's collation keeps letter case apart under
// the C and POSIX locales (cron, ssh, containers) whatever it is told, so
// names are folded before they are collated; names equal but for case stay
// for the caller to order.
class NameOrder {
public:
    NameOrder();

    QCollatorSortKey key(const QString& name) const { return collator_.sortKey(name.toCaseFolded()); }
    int compare(const QString& a, const QString& b) const
    {
        return collator_.compare(a.toCaseFolded(), b.toCaseFolded());
    }

private:
    QCollator collator_;
};
