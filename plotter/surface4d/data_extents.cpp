/*
 * Shows a status text, then hands the document to the one branch its DocumentKind selects; a kind
 * without a case of its own is read as XY curves, the only branch that needs the owner window.
 */
#include "surface4d/data_extents.h"

#include "documents/document_table.h"
#include "support/status_bar.h"
#include "surface4d/branches.h"
#include "surface4d/string_ids.h"

inline namespace kv_surface4d {

void kv_Compute3DDataRanges(HWND owner, PlotDocument &doc) {
  kv_ShowStatusString(kStrFindingExtents);
  switch (doc.DocumentKind) {
    case kKindGrid: kv_GridExtents(doc); break;
    case kKindScattered: kv_ScatteredExtents(doc); break;
    case kKindXYZSets: kv_DataSetExtents(doc); break;
    case kKindXYZV: kv_XyzvPointExtents(doc); break;
    case kKindXYZVSets: kv_XyzvSetExtents(doc); break;
    case kKindOneD: kv_GroupExtents(doc); break;
    default: kv_XYExtents(doc, owner); break;
  }
}

}  // namespace kv_surface4d
