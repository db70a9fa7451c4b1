#pragma once

namespace tovrina::input {

// The read-only view of an input record.
class ITovInput {
public:
    virtual ~ITovInput() = default;
    virtual bool get_justReleased() const = 0;
    virtual bool get_released() const = 0;
    virtual bool get_pressed() const = 0;
    virtual bool get_justPressed() const = 0;
};

}  // namespace tovrina::input
