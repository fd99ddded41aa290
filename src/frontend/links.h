#pragma once

namespace vael {

// Opens the next chapter's store page, on the systems for which there is one.
void open_store_page();

// The beta banner forgets that its message box was opened.
void reset_beta_banner();

}  // namespace vael
