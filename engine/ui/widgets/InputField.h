#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/events/UiEvent.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/draw/UiMeshBuilder.h"

namespace kestrel::engine {

// One line of editable text. Focus comes from a tap or ActivateInputField(); keys and text then
// arrive through the event system (keyboard or soft keyboard). Caret and selection count code
// points; shift (or a drag) extends the selection from its anchor.
class InputField : public Selectable,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler,
                   public IUiDrawable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    // Enter only, before editing ends; a tap elsewhere ends editing without it.
    UiEvent<const std::string&> onSubmit;

    std::string GetText() const;
    // Replaces the text (cut to the limit and the content type) and tells onValueChanged.
    void SetText(const std::string& utf8);
    void SetTextWithoutNotify(const std::string& utf8);
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType t) { contentType = t; }

    Text* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* g);
    void SetCaretColor(const Color& c) { caretColor = c; }
    void SetSelectionColor(const Color& c) { selectionColor = c; }

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    int CaretPosition() const { return caret; }
    void SetCaretPosition(int position);
    // The selected range [SelectionStart, SelectionEnd); empty when both are the caret.
    int SelectionStart() const { return std::min(anchor, caret); }
    int SelectionEnd() const { return std::max(anchor, caret); }
    bool HasSelection() const { return anchor != caret; }
    void SelectAll();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key, KeyModifiers modifiers) override;
    void Draw(UiMeshBuilder& mesh) const override;
    void OnDisable() override;

private:
    bool Accepts(char32_t c, int at, const std::u32string& current) const;
    std::u32string Filter(const std::u32string& in) const;
    void Insert(const std::u32string& chars);
    void DeleteSelection();
    void MoveCaret(int to, bool extend);
    void Changed();
    void RefreshDisplay();
    int CharIndexAt(const Vector2& screenPoint) const;

    std::u32string text;
    int characterLimit = 0;  // 0: none
    ContentType contentType = ContentType::Standard;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    bool focused = false;
    int caret = 0, anchor = 0;
    float focusTime = 0;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1.f, 0.75f};
};

}  // namespace kestrel::engine
