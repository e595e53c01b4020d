#pragma once
// A dropdown list: a click of the player unfolds its options below it, a click on an option chooses it and
// a click anywhere else folds it again. Every change of the chosen index, by the player or by code, runs its
// change event list with the new index.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    // Height of the painted choice and option texts, in canvas units.
    float fontSize = 26.0f;
    EventList<int> onValueChanged;

    // The chosen index, always one of the options (the last when options were removed); -1 while there are
    // none.
    int value() const { return Fit(m_value); }
    // Clamped to the options; the event runs when the index changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool expanded() const { return m_expanded; }
    void Expand();
    void Collapse();
    // The screen rectangle of option `index` while unfolded: rows of the dropdown's own height below it.
    Rect OptionRect(int index) const;
    // Whether the dropdown paints its chosen option itself (it has no label of its own).
    bool paintsValue() const;
    // The colour of option `index`'s row (the chosen one lighter).
    Color OptionRowColor(int index) const;

    std::uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void OnPointerClick(const PointerEvent& event) override;
    // Its chosen option (when it has no label of its own), and while unfolded its options over everything
    // else of the canvas.
    void Draw(WidgetDrawContext& context) const override;
    void DrawOverlay(WidgetDrawContext& context) const override;

protected:
    void CreationStep() override;
    void DisableStep() override;

private:
    int Fit(int index) const;

    int m_value = 0;
    bool m_expanded = false;
    static const reflect::Register<Dropdown> s_registration;
};

}  // namespace engine
