// TovTypeText: typing and erasing times, skip, waiting, the cursor, sounds, skip keys and line breaks.
#include "EngineText.h"

#include <algorithm>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "tovrina/TovG.h"
#include "tovrina/TovState.h"
#include "tovrina/addons/text/TovTypeText.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

using tovrina::TovG;
using tovrina::addons::text::TovTypeText;
using namespace texttest;

namespace {

struct TovTypeTextTest : EngineText {
    std::shared_ptr<TovTypeText> typed(const std::string& text, int width = 200) {
        auto t = TovTypeText::create(0, 0, width, "");
        t->resetText(text);
        t->completeCallback = [this] { ++completed; };
        t->eraseCallback = [this] { ++erased; };
        return t;
    }
    // The shown text after each of n updates of `dt`.
    static std::vector<std::string> run(TovTypeText& t, int n, double dt = 0.02) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            t.update(dt);
            shown.push_back(t.text);
        }
        return shown;
    }
    int completed = 0, erased = 0;
};

}  // namespace

TEST_F(TovTypeTextTest, OneCharacterPerDelayAndTheSurplusIsDropped) {
    auto t = typed("Hello");
    t->start(0.05);
    EXPECT_EQ(run(*t, 6), (std::vector<std::string>{"", "", "H", "H", "H", "He"}));
    // A delay shorter than an update still types one character per update.
    t->start(0.001);
    EXPECT_EQ(run(*t, 3), (std::vector<std::string>{"Hel", "Hell", "Hello"}));
    EXPECT_EQ(completed, 1);  // in the update that showed the last character
    EXPECT_FALSE(t->_typing);
    run(*t, 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TovTypeTextTest, SkipWhileTypingShowsTheWholeTextAndCompletesThere) {
    auto t = typed("Hello");
    t->start(0.05);
    run(*t, 3);
    t->skip();
    EXPECT_EQ(completed, 0);
    t->update(0.02);
    EXPECT_EQ(t->text, "Hello");
    EXPECT_EQ(completed, 1);
}

TEST_F(TovTypeTextTest, SkipWhileWaitingClearsTheTextAndLeavesItIdle) {
    auto t = typed("Hi");
    t->start(0.05, false, true);  // erase by itself after waitTime (1 s)
    t->skip();
    t->update(0.02);
    ASSERT_EQ(completed, 1);
    ASSERT_TRUE(t->_waiting);
    t->skip();
    t->update(0.02);
    EXPECT_EQ(t->text, "");
    EXPECT_FALSE(t->_typing || t->_erasing || t->_waiting);
    run(*t, 100);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(erased, 0);
}

TEST_F(TovTypeTextTest, AutoEraseWaitsThenErasesAndWithNoWaitErasesAtOnce) {
    auto t = typed("Hi");
    t->start(0.05, false, true);
    t->skip();
    t->update(0.02);
    EXPECT_TRUE(t->_waiting);
    run(*t, 49);  // 0.98 s of the 1-s wait
    EXPECT_EQ(t->text, "Hi");
    EXPECT_TRUE(t->_waiting);
    // The update that ends the wait erases the first character (erase delay 0.02: one per update).
    EXPECT_EQ(run(*t, 2), (std::vector<std::string>{"H", ""}));
    EXPECT_EQ(erased, 1);

    auto now = typed("Hi");
    now->waitTime = 0;
    now->start(0.05, false, true);
    now->skip();
    now->update(0.02);
    EXPECT_TRUE(now->_erasing);
    EXPECT_EQ(run(*now, 2), (std::vector<std::string>{"H", ""}));
}

// With nothing to type the typing completes in the first update, instead of waiting for a change of
// the shown text that never comes.
TEST_F(TovTypeTextTest, AnEmptyTextCompletesWithOrWithoutTheCursor) {
    for (bool cursor : {false, true}) {
        SCOPED_TRACE(cursor);
        completed = 0;
        auto t = typed("");
        t->showCursor = cursor;
        t->start();
        t->update(0.02);
        EXPECT_EQ(completed, 1);
        run(*t, 60);
        EXPECT_EQ(completed, 1);
    }
    // So does a text already shown whole when typing starts again.
    completed = 0;
    auto again = typed("ab");
    again->start(0.001);
    run(*again, 2);
    ASSERT_EQ(completed, 1);
    again->start();
    again->update(0.02);
    EXPECT_EQ(completed, 2);
}

// Erasing with nothing shown (the typing time left over from before) ends at once instead of counting
// below zero and never ending.
TEST_F(TovTypeTextTest, ErasingWithNothingShownEndsAtOnce) {
    auto t = typed("Hello");
    t->start(1.0);
    t->update(0.5);
    t->erase(0.02);
    t->update(0.02);
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(t->_length, 0);
    EXPECT_EQ(erased, 1);
    EXPECT_FALSE(t->_erasing);
}

TEST_F(TovTypeTextTest, ForceRestartTypesFromTheFirstCharacterAgain) {
    auto t = typed("Hello");
    t->start(0.001);
    run(*t, 3);
    ASSERT_EQ(t->text, "Hel");
    t->start(0.05, true);
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(run(*t, 3), (std::vector<std::string>{"", "", "H"}));
}

TEST_F(TovTypeTextTest, EraseWithForceRestartShowsTheWholeTextThenErasesFromTheEnd) {
    auto t = typed("Hey");
    t->erase(0.02, true);
    EXPECT_EQ(t->text, "Hey");
    EXPECT_EQ(run(*t, 3), (std::vector<std::string>{"He", "H", ""}));
    EXPECT_EQ(erased, 1);
    EXPECT_FALSE(t->_erasing);
}

TEST_F(TovTypeTextTest, PrefixIsShownAtOnceAndOnlyTheTextIsTyped) {
    auto t = typed("ab");
    t->prefix = "> ";
    t->start(0.001);
    EXPECT_EQ(run(*t, 3), (std::vector<std::string>{"> a", "> ab", "> ab"}));
    auto slow = typed("ab");
    slow->prefix = "> ";
    slow->start(0.05);
    EXPECT_EQ(run(*slow, 1), (std::vector<std::string>{"> "}));
}

TEST_F(TovTypeTextTest, CursorBlinksAfterTheTypedText) {
    auto t = typed("ab");
    t->showCursor = true;
    t->cursorBlinkSpeed = 0.1;
    t->start(1000);  // nothing is typed
    // Hidden for the first half of the cycle, shown for the second; the update that passes the cycle's
    // end still shows it, then the cycle starts again.
    EXPECT_EQ(run(*t, 6, 0.03), (std::vector<std::string>{"", "|", "|", "|", "", "|"}));
}

TEST_F(TovTypeTextTest, TypingVariationIsClamped) {
    auto t = typed("x");
    t->setTypingVariation(2);
    EXPECT_EQ(t->_typeVarPercent, 1);
    EXPECT_TRUE(t->_typingVariation);
    t->setTypingVariation(-0.5);
    EXPECT_EQ(t->_typeVarPercent, 0);
    t->setTypingVariation(0.3, false);
    EXPECT_FALSE(t->_typingVariation);
    // With variation the time per character stays within delay ± delay·amount/2.
    auto v = typed(std::string(40, 'x'));
    v->setTypingVariation(0.5);
    v->start(0.1);
    int updates = 0;
    while (v->_typing && updates < 1000) {
        v->update(0.01);
        ++updates;
    }
    EXPECT_GE(updates, 40 * 7);
    EXPECT_LE(updates, 40 * 13 + 10);
}

TEST_F(TovTypeTextTest, BreakLinesReplaceTheSpacesWhereTheFieldWraps) {
    auto shortText = typed("fits on one line");
    shortText->start();
    EXPECT_EQ(shortText->_finalText, "fits on one line");

    const std::string message =
        "Xxxxxxxxxx the Congealed Puddle's weakpoint was hit! Rudo hits Xxxxxxxxxx the Congealed Puddle for 1234!";
    auto t = typed(message, 100);
    t->set_text(message);
    const int lines = t->textField->get_numLines();
    ASSERT_GT(lines, 2);
    t->set_text("");
    t->start();
    EXPECT_EQ(t->text, "");  // the shown text is restored
    EXPECT_EQ(std::count(t->_finalText.begin(), t->_finalText.end(), '\n'), lines - 1);
    std::string spaced = t->_finalText;
    std::replace(spaced.begin(), spaced.end(), '\n', ' ');
    EXPECT_EQ(spaced, message);
    t->set_text(t->_finalText);
    EXPECT_EQ(t->textField->get_numLines(), lines);
}

TEST_F(TovTypeTextTest, EachTypedOrErasedCharacterStopsAllSoundsAndPlaysOne) {
    auto t = typed("abc");
    for (int i = 0; i < 3; ++i)
        t->sounds.push_back(TovG::sound->load(createEmbeddedSound(
            EmbeddedAsset::forId("tovrina/sounds/beep.ogg", EmbeddedAssetKind::Sound).resourceName, false)));
    auto playing = [&] {
        return std::count_if(t->sounds.begin(), t->sounds.end(), [](const auto& s) { return s->get_playing(); });
    };
    t->start(0.001);
    t->update(0.02);
    EXPECT_EQ(playing(), 1);
    for (auto& s : t->sounds) s->play();
    t->update(0.02);
    EXPECT_EQ(playing(), 1);
    t->erase(0.001);
    for (auto& s : t->sounds) s->stop();
    t->update(0.02);
    EXPECT_EQ(playing(), 1);
}

TEST_F(TovTypeTextTest, TheDefaultSoundPlaysPerCharacter) {
    auto t = typed("ab");
    t->useDefaultSound = true;
    t->start(0.001);
    ASSERT_TRUE(t->_sound);
    EXPECT_FALSE(t->_sound->get_playing());
    t->update(0.02);
    EXPECT_TRUE(t->_sound->get_playing());
}

TEST_F(TovTypeTextTest, ASkipKeyPressedInTheGameSkips) {
    auto t = typed("Hello there");
    TovG::get_state()->add(t);
    t->start(0.05, false, false, std::vector<int32_t>{90});
    hb->step();
    EXPECT_EQ(t->text, "");
    hb->keyDown(90, 122);
    hb->step();
    EXPECT_EQ(t->text, "Hello there");
    EXPECT_EQ(completed, 1);
}

// Lengths count bytes, but what is shown is cut at whole characters: no half character ever shows.
TEST_F(TovTypeTextTest, CharactersOfSeveralBytesAppearWhole) {
    auto t = typed("\xC3\xA9!");
    t->start(0.001);
    EXPECT_EQ(run(*t, 3), (std::vector<std::string>{"", "\xC3\xA9", "\xC3\xA9!"}));
    EXPECT_EQ(completed, 1);
}
