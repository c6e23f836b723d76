#pragma once

#include <array>
#include <QString>
#include <QtGlobal>

namespace base {

// One language the user can choose.
struct LanguageSlot
{
    static constexpr qsizetype kCodeLength = 3;
    static constexpr qsizetype kNameLength = 255;

    qint32 id = -1; // language id as stored in "LangID"; -1 marks an empty slot
    QString code;   // e.g. "EN", names the file Setup_EN.ini
    QString displayName;

    bool isEmpty() const { return id == -1; }
};

// The languages offered, in "LangList" order of Setting.ini, filled from the front.
class LanguageTable final
{
public:
    static constexpr int kSlotCount = 64;

    // Reads the list from "Setting.ini" in programFolder, in the section chosen by the
    // system language; a code is offered only when its language file exists and its
    // "Lang_<code>" entry holds an id and a name.
    static LanguageTable load(const QString& programFolder, quint16 systemLanguageId);

    int size() const { return m_size; }
    const LanguageSlot& slotAt(int index) const { return m_slots[index]; }
    // The first slot with that id, or null.
    const LanguageSlot* findById(qint32 id) const;

private:
    void append(LanguageSlot slot); // at most kSlotCount codes are ever read

    std::array<LanguageSlot, kSlotCount> m_slots;
    int m_size = 0;
};

// Section of Setting.ini that lists the languages for a system language.
QString languageListSection(quint16 systemLanguageId);

// Path of the language file for a code: program folder + "Setup_<code>.ini".
QString languageFilePath(const QString& programFolder, const QString& code);

} // namespace base
