#pragma once

#include <QString>

// The texts from which messages and captions are composed at the moment they
// are shown, in the active language.
struct LanguageSlots {
    QString NoFilesOfTypePrefix;
    QString NoFilesOfTypeSuffix;
    QString NoFilesInFolder;
    QString NoSelectedFilesOfTypePrefix;
    QString NoSelectedFilesOfTypeSuffix;
    QString NoFilesSelected;
    QString TimeUsedPrefix;
    QString MinutesSuffix;
    QString FilesFoundPrefix;
    QString UnsavedEntriesLost;
    QString ContinueQuestion;
    QString ReplaceFileQuestion;
    QString NoFilesCheckPrefix;
    QString NoFilesCheckSuffix;
    QString EditedNoFilesCheckPrefix;
    QString NoFilesCheckAll;
    QString SearchTitlePrefix;
    QString SearchTitleSuffix;
    QString SearchTitleAll;
    QString MenuEditCategories;
    QString MenuEditFileTypes;
    QString MenuSearchAll;

    static const LanguageSlots& German();
    static const LanguageSlots& English();
};
