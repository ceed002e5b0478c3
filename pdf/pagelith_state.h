// The whole state of the writer, for the files that implement its operations: the public
// header and the definitions of what it holds or names through forward declarations.
#pragma once

#include "pdf/core/annotation_records.h"
#include "pdf/core/environment.h"
#include "pdf/core/field_records.h"
#include "pdf/core/layer_records.h"
#include "pdf/core/link_records.h"
#include "pdf/core/resource_records.h"
#include "pdf/core/template_records.h"
#include "pdf/fonts/truetype_font.h"
#include "pdf/images/image_list.h"
#include "pdf/images/vector_import.h"
#include "pdf/pagelith.h"
#include "pdf/reader/import_state.h"
#include "pdf/reader/source_reader.h"
