/*
 * Places the line by camera size, then draws it between two mirrored ends.
 */
#include "play/RemainLine.h"

#include "engine/camera.h"
#include "engine/line.h"

void RemainLine::Start() {
    line = GetComponent<engine::LineRenderer>();
    if (engine::Camera* cam = engine::Camera::main()) {
        if (cam->orthographicSize == 5) transform()->SetPosition({0, 5.8f, 0});
        else if (cam->orthographicSize == 6) transform()->SetPosition({0, 6.7f, 0});
    }
    ResetLine();
}

void RemainLine::UpdateLine(float step) {
    if (!line) return;
    float y = transform()->position().y;
    // A step of 4 gives ends at -6 and 6; at 16 they meet in the middle.
    line->SetPosition(0, {step * 0.5f - 8, y, 0});
    line->SetPosition(1, {8 - step * 0.5f, y, 0});
}

void RemainLine::ResetLine() { UpdateLine(0); }
