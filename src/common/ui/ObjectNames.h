// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>
#include <utility>

// Gives each control the name its part knows it by, so that tests, desktop
// automation and accessibility tools find it (QObject::findChild).
inline void setObjectNames(std::initializer_list<std::pair<QObject*, const char*>> controls)
{
    for (const auto& [object, name] : controls)
        if (object)
            object->setObjectName(QLatin1String(name));
}
