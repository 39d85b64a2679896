#pragma once
#include "DatabaseTestCase.h"

using RelationsDb = DatabaseTestCase;
