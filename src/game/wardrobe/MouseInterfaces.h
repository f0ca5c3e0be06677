#pragma once

/// Primary button went down over the object.
class IMouseClicked {
public:
    virtual ~IMouseClicked() = default;
    virtual void MouseClicked() = 0;
};

/// Primary button held over the object (every frame, the press frame included).
class IMouseMoved {
public:
    virtual ~IMouseMoved() = default;
    virtual void MouseMoved() = 0;
};

/// Primary button went up over the object.
class IMouseUp {
public:
    virtual ~IMouseUp() = default;
    virtual void MouseUp() = 0;
};
