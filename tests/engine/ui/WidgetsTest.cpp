/*
 * Exercises widget events, a toggle, a slider and a text field by feeding input frame by frame,
 * then checks both the widgets' state and the exact list of events they raised. Listeners append
 * to a local vector, so a missing, repeated or unwanted event shows up as a difference in that
 * list. The values set without notification are part of the check: they must change what is shown
 * and leave the list alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/PersistentCall.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetEvent.h"
#include "engine/ui/WidgetTestKit.h"

using engine::GameObject;
using engine::Input;
using engine::Key;

class WidgetsTest : public WidgetTest {
protected:
    // Text counts as the input of a single frame, so it is fed after BeginFrame and before the
    // Step that lets the focused widget read it.
    static void Type(const std::string& text) {
        Input::BeginFrame();
        Input::FeedText(text);
        Step();
    }
    static void Press(Key key) {
        Input::BeginFrame();
        Input::FeedKey(key);
        Step();
    }
};

TEST_F(WidgetsTest, RemovingListenersKeepsTheWiredCallsAndARaiseUsesASnapshot) {
    GameObject* target = scene().CreateObject("Target");
    engine::WidgetEvent<> event;
    engine::PersistentCall wired;
    wired.target = target;
    wired.component = "GameObject";
    wired.method = "SetActive";
    wired.argument = false;
    event.persistentCalls().push_back(wired);

    std::vector<std::string> heard;
    engine::Connection replacement;
    // The first raise records "first" and "second", although this listener removes both while it
    // runs. The second raise reaches only the replacement, which adds the third entry.
    auto listening1 = event.AddListener([&] {
        heard.push_back("first");
        // Replacing the listeners mid-raise affects the next raise only.
        event.RemoveAllListeners();
        replacement = event.AddListener([&] { heard.push_back("replacement"); });
    });
    auto listening2 = event.AddListener([&] { heard.push_back("second"); });
    event.Invoke();
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), heard);

    // The first raise switched the target off through the wired call. Switching it on again lets
    // the second raise prove that the wired call outlived RemoveAllListeners.
    target->SetActive(true);
    event.Invoke();
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ((std::vector<std::string>{"first", "second", "replacement"}), heard);

    event.RemoveAllListeners();
    EXPECT_EQ(0u, event.listenerCount());
    EXPECT_EQ(1u, event.persistentCalls().size());
}

TEST_F(WidgetsTest, AToggleFlipsOnClickAndShowsItsMark) {
    auto* canvas = MakeCanvas();
    GameObject* object = MakeWidget(canvas, "Sound", {0, 0}, {120, 120});
    object->AddComponent<engine::Image>();
    GameObject* mark = MakeWidget(object, "Check", {0, 0}, {80, 80});
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->graphic(mark);
    std::vector<bool> changes;
    auto listening3 = toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    Tap(CentreOf(object));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->activeSelf());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->activeSelf());
    // The toggle is already on here, so this takes the no-change path, and the list still holds
    // just the false from the tap.
    toggle->isOn(true);
    EXPECT_EQ(std::vector<bool>{false}, changes) << "no event without a change, none without notify";
    toggle->isOn(false);
    EXPECT_EQ((std::vector<bool>{false, false}), changes);
}

TEST_F(WidgetsTest, ASliderClampsItsValueAndSizesItsFill) {
    auto* canvas = MakeCanvas();
    GameObject* bar = MakeWidget(canvas, "Bar", {0, 0}, {700, 40});
    GameObject* fill = MakeWidget(bar, "Fill", {0, 0}, {0, 0}, {0, 0}, {0, 0.5f});
    // With stretched anchors and a zero size delta, the fill's rect is exactly its anchor span, so
    // its height is the bar's 40 and its width can follow the slider's value.
    RT(fill)->anchorMax({1, 1});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect(RT(fill));
    std::vector<float> values;
    auto listening4 = slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    slider->maxValue(7);
    slider->value(3);
    // 3 of 7 on a bar 700 wide gives 300.
    EXPECT_FLOAT_EQ(300, RT(fill)->rect().width);
    EXPECT_FLOAT_EQ(40, RT(fill)->rect().height);
    slider->value(10);
    EXPECT_FLOAT_EQ(7, slider->value());
    EXPECT_FLOAT_EQ(700, RT(fill)->rect().width);
    slider->SetValueWithoutNotify(0);
    EXPECT_FLOAT_EQ(0, RT(fill)->rect().width);
    // A lower maximum clamps the value it already holds.
    slider->value(7);
    slider->maxValue(5);
    // The entries come from 3, from 10 clamped to 7, from 7 again after the silent 0, and from the
    // maximum dropping to 5. Raising the maximum to 7 at the start reported nothing.
    EXPECT_EQ((std::vector<float>{3, 7, 7, 5}), values);
    slider->wholeNumbers(true);
    // 2.6 must round to 3; cutting off the fraction would give 2.
    slider->value(2.6f);
    EXPECT_FLOAT_EQ(3, slider->value());
}

TEST_F(WidgetsTest, AnInputFieldTakesTypingWhileFocusedAndReportsSelectAndEndOfEdit) {
    auto* canvas = MakeCanvas();
    GameObject* object = MakeWidget(canvas, "Name", {0, 200}, {600, 100});
    object->AddComponent<engine::Image>();
    GameObject* label = MakeWidget(object, "Text", {0, 0}, {580, 90});
    auto* text = label->AddComponent<engine::Text>();
    GameObject* placeholder = MakeWidget(object, "Placeholder", {0, 0}, {580, 90});
    placeholder->AddComponent<engine::Text>()->SetText("Enter name...");
    auto* field = object->AddComponent<engine::InputField>();
    field->textComponent(text);
    field->placeholder(placeholder);
    field->characterLimit(5);
    std::vector<std::string> events;
    auto listening5 = field->onSelect.AddListener([&](const std::string& s) { events.push_back("select:" + s); });
    auto listening6 = field->onEndEdit.AddListener([&](const std::string& s) { events.push_back("end:" + s); });

    Type("ignored");
    EXPECT_EQ("", field->text()) << "no typing without focus";

    Tap(CentreOf(object));
    EXPECT_TRUE(field->isFocused());
    Type("Zo\xC3\xAB\tbelle");  // a tab is dropped; the limit counts characters, not bytes
    // The literal is split because a hex escape takes in every hex digit after it, and "be" would
    // be read as part of it. The result is five characters in six bytes.
    EXPECT_EQ("Zo\xC3\xAB" "be", field->text());
    EXPECT_EQ(field->text(), text->text());
    EXPECT_FALSE(placeholder->activeSelf());
    for (int i = 0; i < 3; ++i) Press(Key::Backspace);
    EXPECT_EQ("Zo", field->text()) << "a backspace removes a whole character";
    Press(Key::Enter);
    EXPECT_FALSE(field->isFocused());

    // Focusing again keeps the text, so "select" reports "Zo" and the typed "e" goes on its end.
    Tap(CentreOf(object));
    Type("e");
    Tap(At({100, 1800}));  // a press anywhere else ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ((std::vector<std::string>{"select:", "end:Zo", "select:Zo", "end:Zoe"}), events);

    // Clearing the text silently still brings the placeholder back, while the event count stays at
    // four.
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(placeholder->activeSelf());
    EXPECT_EQ(4u, events.size());
}
