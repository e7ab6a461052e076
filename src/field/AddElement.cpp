#include "field/AddElement.h"


AddElement& AddElement::Instance() {
    static AddElement instance;
    return instance;
}

void AddElement::Reset() {
    Instance() = AddElement();
}
