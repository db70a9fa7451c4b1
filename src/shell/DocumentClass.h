#pragma once
#include <memory>
#include "shell/Main.h"

// The document object actually made: a Main whose `stage` is always the platform's stage, on the
// display list or not.
class DocumentClass : public Main {
public:
    static std::shared_ptr<DocumentClass> create();
    platform::display::Stage* get_stage() const override;
};
