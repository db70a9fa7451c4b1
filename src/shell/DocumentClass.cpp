/*
 * Builds the document and answers its stage from the platform's current root, or null while there
 * is no root.
 */
#include "shell/DocumentClass.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"

std::shared_ptr<DocumentClass> DocumentClass::create() {
    auto document = std::make_shared<DocumentClass>();
    document->construct();
    return document;
}

platform::display::Stage* DocumentClass::get_stage() const {
    const auto& root = platform::Lib::current();
    return root ? root->get_stage() : nullptr;
}
