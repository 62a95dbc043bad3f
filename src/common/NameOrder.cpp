#include "NameOrder.h"

#include <QLocale>

NameOrder::NameOrder() : collator_(QLocale())
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}
