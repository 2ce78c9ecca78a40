#include "korvexlib.h"
