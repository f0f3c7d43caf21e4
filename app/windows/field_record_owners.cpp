// The owners of a field record's engine texts and values give them back to the engine.
#include "records/cpr_field.h"

#include "engine/kelgen.h"

void EngineTextFree::operator()(char *text) const {
    engine_free(text);
}

void ValueFree::operator()(Symbol *value) const {
    free_value(value);
}
