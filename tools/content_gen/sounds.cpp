#include "sounds.h"
namespace cb::gen {
bool WriteSounds(const QString&) { return true; }
}
