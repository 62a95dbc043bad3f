#pragma once

#include <QString>
#include <QStringList>

// An ordered list of text lines addressed by index from 0. Every view, holder
// and settings copy of the program is one. Writing line i replaces it; writing
// line i into a list of exactly i lines appends it; writing further beyond the
// end changes nothing.
class LineList {
public:
    LineList() = default;
    explicit LineList(QStringList lines) : lines_(std::move(lines)) {}

    qsizetype size() const { return lines_.size(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    const QString& line(qsizetype i) const { return lines_.at(i); }
    const QString& operator[](qsizetype i) const { return lines_.at(i); }
    QString lineOrEmpty(qsizetype i) const { return i >= 0 && i < lines_.size() ? lines_.at(i) : QString(); }

    void setLine(qsizetype i, const QString& text)
    {
        if (i >= 0 && i < lines_.size())
            lines_[i] = text;
        else if (i == lines_.size())
            lines_.append(text);
    }

    void append(const QString& text) { lines_.append(text); }
    // Inserts before line i; at i == size() it appends, beyond it changes nothing.
    void insert(qsizetype i, const QString& text)
    {
        if (i >= 0 && i <= lines_.size())
            lines_.insert(i, text);
    }
    void clear() { lines_ = QStringList(); } // its room too: a list may have held millions
    void removeLast() { if (!lines_.isEmpty()) lines_.removeLast(); }
    // Keeps the first n lines.
    void truncate(qsizetype n)
    {
        if (n >= 0 && n < lines_.size())
            lines_.resize(n);
    }
    void reserve(qsizetype n) { lines_.reserve(n); }

    // Copying one list into another copies the whole text.
    void assign(const LineList& other) { lines_ = other.lines_; }
    void assign(const QStringList& lines) { lines_ = lines; }

    const QStringList& lines() const { return lines_; }

    bool operator==(const LineList& other) const = default;

private:
    QStringList lines_;
};
