// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramState.h"

int progressDivisorFor(int foundCount)
{
    int q = foundCount / 100;
    const int r = foundCount % 100;
    if (r > 50 || (r == 50 && q % 2 == 1))
        ++q;
    return q == 0 ? 1 : q;
}
