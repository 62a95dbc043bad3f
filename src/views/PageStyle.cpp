#include "PageStyle.h"

namespace PageStyle {

const QStringList& ColorNames()
{
    static const QStringList names = {
        QStringLiteral("black"), QStringLiteral("maroon"), QStringLiteral("green"), QStringLiteral("olive"),
        QStringLiteral("navy"), QStringLiteral("purple"), QStringLiteral("teal"), QStringLiteral("gray"),
        QStringLiteral("silver"), QStringLiteral("red"), QStringLiteral("lime"), QStringLiteral("yellow"),
        QStringLiteral("blue"), QStringLiteral("fuchsia"), QStringLiteral("aqua"), QStringLiteral("white"),
    };
    return names;
}

QString ColorName(int index)
{
    return index >= 0 && index < ColorNames().size() ? ColorNames()[index] : QString();
}

QString ColorValue(int index)
{
    static const char* const values[] = {"#000000", "#800000", "#008000", "#808000", "#000080", "#800080",
                                         "#008080", "#808080", "#c0c0c0", "#ff0000", "#00ff00", "#ffff00",
                                         "#0000ff", "#ff00ff", "#00ffff", "#ffffff"};
    return index >= 0 && index < 16 ? QString::fromLatin1(values[index]) : QString();
}

const QStringList& SizeItemsGerman()
{
    static const QStringList items = {QStringLiteral("Groß"), QStringLiteral("Mittel"), QStringLiteral("Klein"),
                                      QStringLiteral("Andere")};
    return items;
}

const QStringList& FaceItems()
{
    static const QStringList items = {QStringLiteral("Arial"), QStringLiteral("Comic Sans MS"),
                                      QStringLiteral("Lucida Sans Unicode"), QStringLiteral("Times New Roman"),
                                      QStringLiteral("Verdana")};
    return items;
}

QString FontColorLine(const QString& colorName)
{
    return QStringLiteral("    color:") + colorName + u';';
}

QString FontSizeLine(int index)
{
    switch (index) {
    case 0: return QStringLiteral("    font-size:16pt;");
    case 1: return QStringLiteral("    font-size:12pt;");
    case 2: return QStringLiteral("    font-size:9pt;");
    default: return QString();
    }
}

QString CustomFontSizeLine(const QString& points)
{
    return QStringLiteral("    font-size:") + points + QStringLiteral("pt;");
}

QString FontFaceLine(int index)
{
    static const char* const families[] = {"Arial", "Comic Sans MS", "Lucida Sans", "Times New Roman", "Verdana"};
    if (index < 0 || index > 4)
        return QString();
    return QStringLiteral("    font-family:") + QLatin1String(families[index]) + u';';
}

QString LinkAttributes(const QString& f)
{
    return QStringLiteral(" link=\"%1\" alink=\"%1\" vlink=\"%1\"").arg(f);
}

QString BodyLine(bool pageBackground, const QString& bodyColorName, const QString& linkAttributes)
{
    const QString background = pageBackground ? bodyColorName : QStringLiteral("#ffffff");
    return QStringLiteral("<body bgcolor=\"") + background + QStringLiteral("\" ") + linkAttributes + u'>';
}

QString TableLine(bool tableBackground, bool withoutLines, const QString& tableColorName)
{
    return QStringLiteral("<table border=\"%1\" align=\"center\" bgcolor=\"%2\" cellspacing=\"0\">")
        .arg(withoutLines ? QStringLiteral("0") : QStringLiteral("1"),
             tableBackground ? tableColorName : QStringLiteral("#ffffff"));
}

} // namespace PageStyle
