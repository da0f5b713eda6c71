#pragma once

#include "core/DbError.h"
#include "core/StagedLines.h"

#include <functional>

class QLabel;

// The staged lines an entry window edits (duty lines, followers, receipt lines), as the
// window keeps track of them: which connection holds them, and what to do when a
// reconnect has emptied them under the window.
class StagedEntry
{
public:
    explicit StagedEntry(const StagedLines::Lines &lines) : m_lines(lines) {}

    // Runs `stage` (a record's stored lines staged anew) with the busy pointer, and
    // "Update Data...Mohon Menunggu" in `status` meanwhile.
    void restage(const std::function<StagedLines::Staging()> &stage, QLabel *status = nullptr);
    const StagedLines::Staging &staging() const { return m_staging; }

    // Runs the save over the staging. When it is refused because a reconnect emptied the
    // lines, the window shows what is left (nothing, `showStaged`) and what the user stages
    // from then on is saved; the refusal travels on.
    template<class Save>
    auto save(Save &&save, const std::function<void()> &showStaged)
    {
        try {
            return save(m_staging);
        } catch (const Refusal &) {
            takeWhatIsStaged(showStaged);
            throw;
        }
    }

private:
    void takeWhatIsStaged(const std::function<void()> &showStaged);

    const StagedLines::Lines &m_lines;
    StagedLines::Staging m_staging;
};
