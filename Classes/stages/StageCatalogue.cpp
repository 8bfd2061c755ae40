#include "stages/StageCatalogue.h"

#include "stages/Stage008.h"

// Until the other stages are laid out, every stage number plays stage 8's layout.
engine::Scene* createStageScene(int) { return Stage008::scene(); }
