#pragma once
// Registers the widgets with the component registry so UI trees can be written as templates.
// UIRect: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta" ([x, y], canvas units), "fill"
// (true: stretch over the parent), "clipChildren". Text: "text", "font", "fontSize", "align" (LEFT, CENTER,
// RIGHT), "valign" (TOP, MIDDLE, BOTTOM), "outline", "richText", "wordWrap", "bestFit", "bestFitMinSize".
// Image, Button, Canvas, CanvasGroup and BlurPanel take their public fields by name.
namespace engine {

void RegisterWidgetComponents();

} // namespace engine
