#pragma once
// Stands in for the toolkit header the model file above must not include.
