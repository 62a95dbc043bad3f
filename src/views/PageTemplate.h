#pragma once

#include "common/LineList.h"

#include <QStringList>

// The head of the web page the HTML view holds: lines 0..20, before the
// header row and the entries.
const QStringList& PageHeadLines();
// The lines that close the page in a saved file; the view never holds them.
const QStringList& PageClosingLines();

// Appends the page head to the view; never clears it.
void AddPageHead(LineList& html);
