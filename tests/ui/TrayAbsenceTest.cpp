// Why Tacta's icon is in no tray, as the log and the menu window's notice
// say it: the rules alone.
#include "ui/menu/TrayAbsence.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tacta;
using namespace tacta::menu;

namespace {

// Each sight goes through both steps, trayAbsence() to choose the reason and trayAbsenceNotice()
// to word it, so a wrong choice and a wrong text fail on separate lines.
TEST(TrayAbsenceTest, TheReasonFollowsWhatBecameOfTheTray)
{
    using R = SniRegistration;
    struct Case {
        const char* name;
        TrayAbsenceSight sight;
        TrayAbsence absence;
        const char* notice;  // what the notice gives as the reason
    };
    // The third field outweighs the fourth: with both set the reason is AnotherUsersTray, with the
    // fourth alone TrayGone. After a refusal the second field decides between Refused and
    // KeptDropping.
    const Case cases[] = {
        {"no watcher since the start", {R::None, false, false, false}, TrayAbsence::NoTray, "because the desktop shows none."},
        {"another user's watcher", {R::None, false, true, false}, TrayAbsence::AnotherUsersTray,
         "because the tray on this session belongs to another user."},
        {"ours went away, another user's took its place", {R::None, false, true, true}, TrayAbsence::AnotherUsersTray,
         "belongs to another user"},
        {"the tray that had the icon went away", {R::None, false, false, true}, TrayAbsence::TrayGone,
         "because the tray went away."},
        {"the registration was not answered in time", {R::Unanswered, false, false, true}, TrayAbsence::NotAnswering,
         "because the tray has not answered."},
        {"the watcher refused", {R::Refused, false, false, true}, TrayAbsence::Refused, "because the tray did not take it."},
        {"the watcher kept dropping the icon", {R::Refused, true, false, true}, TrayAbsence::KeptDropping,
         "because the tray kept dropping it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrayAbsence absence = trayAbsence(c.sight);
        EXPECT_EQ(absence, c.absence);
        const QString notice = trayAbsenceNotice(absence);
        // The table may hold just a part of the reason, so it is searched for; the closing
        // sentence is the same for every reason.
        EXPECT_TRUE(notice.contains(QString::fromUtf8(c.notice))) << notice.toStdString();
        EXPECT_TRUE(notice.endsWith("Start Tacta again to bring this window back.")) << notice.toStdString();
    }
}

TEST(TrayAbsenceTest, EachReasonHasItsOwnWords)
{
    // NoSessionBus has no row in the table above, so its words are checked only here. A new reason
    // has to be added to this list by hand.
    const TrayAbsence all[] = {TrayAbsence::NoSessionBus, TrayAbsence::NoTray,   TrayAbsence::AnotherUsersTray,
                               TrayAbsence::TrayGone,     TrayAbsence::NotAnswering, TrayAbsence::Refused,
                               TrayAbsence::KeptDropping};
    // A set drops duplicates: two reasons with the same words would leave six entries for seven
    // reasons.
    QSet<QString> notices;
    QSet<QString> logTexts;
    for (const TrayAbsence absence : all) {
        notices.insert(trayAbsenceNotice(absence));
        logTexts.insert(trayAbsenceLogText(absence));
    }
    EXPECT_EQ(notices.size(), std::size(all));
    EXPECT_EQ(logTexts.size(), std::size(all));
    // One empty text would still count as distinct, so the sizes alone wouldn't show it.
    EXPECT_FALSE(logTexts.contains(QString()));
}

}  // namespace
