-- The schema version these scripts build, recorded last: a database loaded from them by
-- hand (every script, in name order) is then taken as current, and an account without
-- CREATE can use it. Raise the number with every migration in updates/.
CREATE TABLE IF NOT EXISTS schema_version (
  version INT NOT NULL,
  applied_at DATETIME NOT NULL,
  PRIMARY KEY (version)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO schema_version (version, applied_at) VALUES (9, NOW());
