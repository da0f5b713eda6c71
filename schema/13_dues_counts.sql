-- Paid dues per period and sector, kept by triggers so that the payment window's chart
-- reads a handful of rows instead of joining every line of a period with the register.
-- jml counts the lines of receipts with a total other than 0 whose member is living,
-- by the member's current sector (a member on two receipts counts twice).
--
-- Every writer of mpag, mpag_detail and detail_kk keeps it by itself. Each trigger adds
-- its changes in one statement in key order (periode, sekpel), and the dues save locks
-- its period's rows in that order before it writes lines.
--
-- Also the migration step to version 3: it (re)builds the counts from the stored rows.

CREATE TABLE IF NOT EXISTS mpag_rekap (
  periode VARCHAR(20) NOT NULL,
  sekpel INT NOT NULL,
  jml INT NOT NULL DEFAULT 0,
  PRIMARY KEY (periode, sekpel)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER //

CREATE OR REPLACE TRIGGER mpag_detail_rekap_ins AFTER INSERT ON mpag_detail FOR EACH ROW
INSERT INTO mpag_rekap (periode, sekpel, jml)
SELECT m.periode, d.sekpel, 1 FROM mpag m JOIN detail_kk d ON d.nij = NEW.nij
WHERE m.no_kwitansi = NEW.no_kwitansi AND m.total_nominal <> 0 AND m.periode IS NOT NULL
  AND d.sts_hidup = 'Hidup' AND d.sekpel IS NOT NULL
ON DUPLICATE KEY UPDATE jml = jml + 1//

CREATE OR REPLACE TRIGGER mpag_detail_rekap_del AFTER DELETE ON mpag_detail FOR EACH ROW
INSERT INTO mpag_rekap (periode, sekpel, jml)
SELECT m.periode, d.sekpel, -1 FROM mpag m JOIN detail_kk d ON d.nij = OLD.nij
WHERE m.no_kwitansi = OLD.no_kwitansi AND m.total_nominal <> 0 AND m.periode IS NOT NULL
  AND d.sts_hidup = 'Hidup' AND d.sekpel IS NOT NULL
ON DUPLICATE KEY UPDATE jml = jml - 1//

CREATE OR REPLACE TRIGGER mpag_detail_rekap_upd AFTER UPDATE ON mpag_detail FOR EACH ROW
IF NOT (OLD.nij <=> NEW.nij AND OLD.no_kwitansi <=> NEW.no_kwitansi) THEN
  INSERT INTO mpag_rekap (periode, sekpel, jml)
  SELECT periode, sekpel, SUM(n) FROM (
    SELECT m.periode, d.sekpel, -1 AS n FROM mpag m JOIN detail_kk d ON d.nij = OLD.nij
    WHERE m.no_kwitansi = OLD.no_kwitansi AND m.total_nominal <> 0 AND m.periode IS NOT NULL
      AND d.sts_hidup = 'Hidup' AND d.sekpel IS NOT NULL
    UNION ALL
    SELECT m.periode, d.sekpel, 1 FROM mpag m JOIN detail_kk d ON d.nij = NEW.nij
    WHERE m.no_kwitansi = NEW.no_kwitansi AND m.total_nominal <> 0 AND m.periode IS NOT NULL
      AND d.sts_hidup = 'Hidup' AND d.sekpel IS NOT NULL
  ) t GROUP BY periode, sekpel ORDER BY periode, sekpel
  ON DUPLICATE KEY UPDATE jml = jml + VALUES(jml);
END IF//

-- A receipt's lines count while its total is other than 0: inserting, deleting or changing
-- the header moves all of them at once.
CREATE OR REPLACE TRIGGER mpag_rekap_ins AFTER INSERT ON mpag FOR EACH ROW
IF NEW.total_nominal <> 0 AND NEW.periode IS NOT NULL THEN
  INSERT INTO mpag_rekap (periode, sekpel, jml)
  SELECT NEW.periode, d.sekpel, COUNT(*) FROM mpag_detail md JOIN detail_kk d ON d.nij = md.nij
  WHERE md.no_kwitansi = NEW.no_kwitansi AND d.sts_hidup = 'Hidup' AND d.sekpel IS NOT NULL
  GROUP BY d.sekpel ORDER BY d.sekpel
  ON DUPLICATE KEY UPDATE jml = jml + VALUES(jml);
END IF//

CREATE OR REPLACE TRIGGER mpag_rekap_del AFTER DELETE ON mpag FOR EACH ROW
IF OLD.total_nominal <> 0 AND OLD.periode IS NOT NULL THEN
  INSERT INTO mpag_rekap (periode, sekpel, jml)
  SELECT OLD.periode, d.sekpel, -COUNT(*) FROM mpag_detail md JOIN detail_kk d ON d.nij = md.nij
  WHERE md.no_kwitansi = OLD.no_kwitansi AND d.sts_hidup = 'Hidup' AND d.sekpel IS NOT NULL
  GROUP BY d.sekpel ORDER BY d.sekpel
  ON DUPLICATE KEY UPDATE jml = jml + VALUES(jml);
END IF//

CREATE OR REPLACE TRIGGER mpag_rekap_upd AFTER UPDATE ON mpag FOR EACH ROW
IF NOT (OLD.no_kwitansi <=> NEW.no_kwitansi AND OLD.periode <=> NEW.periode
        AND (OLD.total_nominal <> 0) <=> (NEW.total_nominal <> 0)) THEN
  INSERT INTO mpag_rekap (periode, sekpel, jml)
  SELECT periode, sekpel, SUM(n) FROM (
    SELECT OLD.periode AS periode, d.sekpel, -1 AS n FROM mpag_detail md JOIN detail_kk d ON d.nij = md.nij
    WHERE md.no_kwitansi = OLD.no_kwitansi AND OLD.total_nominal <> 0 AND OLD.periode IS NOT NULL
      AND d.sts_hidup = 'Hidup' AND d.sekpel IS NOT NULL
    UNION ALL
    SELECT NEW.periode, d.sekpel, 1 FROM mpag_detail md JOIN detail_kk d ON d.nij = md.nij
    WHERE md.no_kwitansi = NEW.no_kwitansi AND NEW.total_nominal <> 0 AND NEW.periode IS NOT NULL
      AND d.sts_hidup = 'Hidup' AND d.sekpel IS NOT NULL
  ) t GROUP BY periode, sekpel ORDER BY periode, sekpel
  ON DUPLICATE KEY UPDATE jml = jml + VALUES(jml);
END IF//

-- A member's lines move with the member: a new sector, death or transfer, a deletion,
-- and a number given again to a new member.
CREATE OR REPLACE TRIGGER detail_kk_rekap_ins AFTER INSERT ON detail_kk FOR EACH ROW
IF NEW.sts_hidup = 'Hidup' AND NEW.sekpel IS NOT NULL THEN
  INSERT INTO mpag_rekap (periode, sekpel, jml)
  SELECT m.periode, NEW.sekpel, COUNT(*) FROM mpag_detail md JOIN mpag m ON m.no_kwitansi = md.no_kwitansi
  WHERE md.nij = NEW.nij AND m.total_nominal <> 0 AND m.periode IS NOT NULL
  GROUP BY m.periode ORDER BY m.periode
  ON DUPLICATE KEY UPDATE jml = jml + VALUES(jml);
END IF//

CREATE OR REPLACE TRIGGER detail_kk_rekap_del AFTER DELETE ON detail_kk FOR EACH ROW
IF OLD.sts_hidup = 'Hidup' AND OLD.sekpel IS NOT NULL THEN
  INSERT INTO mpag_rekap (periode, sekpel, jml)
  SELECT m.periode, OLD.sekpel, -COUNT(*) FROM mpag_detail md JOIN mpag m ON m.no_kwitansi = md.no_kwitansi
  WHERE md.nij = OLD.nij AND m.total_nominal <> 0 AND m.periode IS NOT NULL
  GROUP BY m.periode ORDER BY m.periode
  ON DUPLICATE KEY UPDATE jml = jml + VALUES(jml);
END IF//

CREATE OR REPLACE TRIGGER detail_kk_rekap_upd AFTER UPDATE ON detail_kk FOR EACH ROW
IF NOT (OLD.nij <=> NEW.nij AND OLD.sekpel <=> NEW.sekpel
        AND (OLD.sts_hidup <=> 'Hidup') = (NEW.sts_hidup <=> 'Hidup')) THEN
  INSERT INTO mpag_rekap (periode, sekpel, jml)
  SELECT periode, sekpel, SUM(n) FROM (
    SELECT m.periode, OLD.sekpel AS sekpel, -1 AS n FROM mpag_detail md JOIN mpag m ON m.no_kwitansi = md.no_kwitansi
    WHERE md.nij = OLD.nij AND m.total_nominal <> 0 AND m.periode IS NOT NULL
      AND OLD.sts_hidup = 'Hidup' AND OLD.sekpel IS NOT NULL
    UNION ALL
    SELECT m.periode, NEW.sekpel, 1 FROM mpag_detail md JOIN mpag m ON m.no_kwitansi = md.no_kwitansi
    WHERE md.nij = NEW.nij AND m.total_nominal <> 0 AND m.periode IS NOT NULL
      AND NEW.sts_hidup = 'Hidup' AND NEW.sekpel IS NOT NULL
  ) t GROUP BY periode, sekpel ORDER BY periode, sekpel
  ON DUPLICATE KEY UPDATE jml = jml + VALUES(jml);
END IF//

DELIMITER ;

-- The counts of the rows already stored (none on a fresh database).
DELETE FROM mpag_rekap;
INSERT INTO mpag_rekap (periode, sekpel, jml)
SELECT m.periode, d.sekpel, COUNT(*) FROM mpag m
JOIN mpag_detail md ON md.no_kwitansi = m.no_kwitansi
JOIN detail_kk d ON d.nij = md.nij
WHERE m.total_nominal <> 0 AND m.periode IS NOT NULL AND d.sts_hidup = 'Hidup' AND d.sekpel IS NOT NULL
GROUP BY m.periode, d.sekpel;
