#pragma once
// Pointer events and the interfaces components implement to receive them. The event system sends each
// event to the first object, from the hit object up through its parents, that has an enabled handler.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // screen pixels
  Vec2 delta;          // since the last event
  Vec2 pressPosition;
  bool dragging = false;
  Ref<GameObject> pointerEnter;  // the object hit at this moment
  Ref<GameObject> pointerPress;  // the object that received the down
  Ref<GameObject> pointerDrag;
  int clickCount = 0;
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
  // False: dragging starts with the first movement instead of after the drag threshold.
  virtual bool UseDragThreshold() const { return true; }
};
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };

}  // namespace engine::ui
