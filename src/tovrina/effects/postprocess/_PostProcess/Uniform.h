#pragma once

namespace tovrina::effects::postprocess::_PostProcess {

// One extra float uniform of a pass: its location in the pass's program and the value sent at each render.
struct Uniform {
    int id = 0;
    double value = 0;

    Uniform(int id_, double value_) : id(id_), value(value_) {}
};

}  // namespace tovrina::effects::postprocess::_PostProcess
